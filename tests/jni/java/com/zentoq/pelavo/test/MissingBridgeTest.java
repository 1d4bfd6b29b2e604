package com.zentoq.pelavo.test;

import static com.zentoq.pelavo.test.JniProbe.check;
import static com.zentoq.pelavo.test.JniProbe.frames;
import static com.zentoq.pelavo.test.JniProbe.tap;

/**
 * A shell without the Corvane class: the service dialog's call button, pressed twice, reports the
 * missing class once on stderr (the test's runner counts it) and the game goes on. Nothing here may
 * name Corvane.
 */
public final class MissingBridgeTest {
    public static void main(String[] args) {
        JniProbe.launchOnTheStageSelect();
        tap("service button");
        tap("call button");
        tap("call button");
        long played = JniProbe.totalFrames();
        frames(10);
        check(JniProbe.totalFrames() == played + 10 && JniProbe.serviceDialogOpen(), "the game goes on");
        System.out.println("a shell without the bridge leaves the game running");
    }
}
