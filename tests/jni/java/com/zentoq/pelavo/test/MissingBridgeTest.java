package com.zentoq.pelavo.test;

import static com.zentoq.pelavo.test.JniProbe.check;
import static com.zentoq.pelavo.test.JniProbe.frames;

import com.zentoq.pelavo.PelavoNative;

/**
 * A shell without the Corvane class: the call button reports the missing class once on stderr (the
 * test's runner counts it) and the game goes on. Nothing here may name Corvane.
 */
public final class MissingBridgeTest {
    public static void main(String[] args) {
        PelavoNative.nativeInit(JniProbe.WIDTH, JniProbe.HEIGHT);
        frames(10);
        JniProbe.pressServiceCall(1);
        JniProbe.pressServiceCall(1);
        frames(10);
        check(JniProbe.totalFrames() == 20 && JniProbe.fishingSceneRuns(), "the game goes on");
        System.out.println("a shell without the bridge leaves the game running");
    }
}
