package com.zentoq.pelavo.test;

import static com.zentoq.pelavo.test.JniProbe.check;
import static com.zentoq.pelavo.test.JniProbe.frames;
import static com.zentoq.pelavo.test.JniProbe.framesUntil;
import static com.zentoq.pelavo.test.JniProbe.tap;

import com.zentoq.pelavo.Corvane;
import com.zentoq.pelavo.PelavoNative;

import java.util.ArrayList;
import java.util.List;

/**
 * The phone's shell, played by hand: the launch on the stage select, the customer-service call from
 * its dialog, stage 1 started from the wheel, a shot, a lost GL context and a trip to the background,
 * all through the native entries the Java shell calls.
 */
public final class LifecycleTest {
    public static void main(String[] args) {
        List<String> dialled = new ArrayList<>();
        Corvane.getInstance().setDialer(dialled::add);

        JniProbe.launchOnTheStageSelect();
        callCustomerService(dialled);
        startStageOne();
        shootAtTheWater();
        frames(60);
        loseTheGlContext();
        goToTheBackgroundAndBack();
        System.out.println("the phone's lifecycle held through the native entries");
    }

    private static void startStageOne() {
        tap("wheel");
        framesUntil(JniProbe::fishingSceneRuns, 5, "the wheel's iris closes on the fishing scene");
        long played = JniProbe.totalFrames();
        frames(120);
        long run = JniProbe.totalFrames() - played;
        check(run == 120, "120 frames sent, " + run + " run");
    }

    /** A finger in surface pixels (top-left origin) aims in design units (bottom-left origin). */
    private static void shootAtTheWater() {
        int coins = JniProbe.coins();
        PelavoNative.nativeTouchesBegin(0, 852, 256);
        check(JniProbe.coins() < coins, "a touch on the water fires a shot");
        PelavoNative.nativeTouchesMove(new int[] {0}, new float[] {800}, new float[] {240});
        PelavoNative.nativeTouchesEnd(0, 800, 240);
        float[] aim = JniProbe.aimPoint();
        check(aim[0] == 800 && aim[1] == 400, "the finger moved to (800, 400), aim at " + aim[0] + ", " + aim[1]);
    }

    private static void loseTheGlContext() {
        long before = JniProbe.picture();
        int objects = JniProbe.gpuObjects();
        PelavoNative.nativeInit(JniProbe.WIDTH, JniProbe.HEIGHT);
        check(JniProbe.gpuObjects() == objects, "as many GPU objects after the loss as before");
        check(JniProbe.picture() == before, "the same picture after the loss: every texture and shader back");
        long played = JniProbe.totalFrames();
        frames(60);
        check(JniProbe.totalFrames() == played + 60 && JniProbe.fishingSceneRuns(), "the game goes on");
    }

    private static void callCustomerService(List<String> dialled) {
        tap("service button");
        check(JniProbe.serviceDialogOpen(), "the service button opens the service dialog");
        tap("call button");
        tap("call button");
        check(dialled.size() == 2, "two presses call the shell twice, not " + dialled.size());
        check(dialled.get(0).equals(Corvane.CUSTOMER_PHONE), "the customer-service line is dialled");
        check(JniProbe.serviceDialogOpen(), "the dialog stays open after a call");
        // Many presses in one native call: any local reference left behind would overflow the
        // frame that -Xcheck:jni watches.
        JniProbe.pressCallButton(100);
        check(dialled.size() == 102, "every press calls the shell, " + dialled.size() + " calls");
        tap("service close");
        check(!JniProbe.serviceDialogOpen() && JniProbe.stageSelectTakesTaps(),
                "the dialog closes on the stage select as it was");
    }

    private static void goToTheBackgroundAndBack() {
        JniProbe.addCoins(321);
        int coins = JniProbe.coins();
        check(JniProbe.musicPlaying(), "the fishing scene plays its music");
        PelavoNative.nativeOnPause();
        PelavoNative.nativeOnPause();
        check(!JniProbe.frameLoopRuns(), "the frame loop stops in the background");
        check(JniProbe.savedCoins() == coins, "the coins in memory are on disk: " + JniProbe.savedCoins());
        check(!JniProbe.musicPlaying(), "the music pauses");
        long stopped = JniProbe.totalFrames();
        frames(30);
        check(JniProbe.totalFrames() == stopped, "no frame runs in the background");

        PelavoNative.nativeOnResume();
        PelavoNative.nativeOnResume();
        check(JniProbe.frameLoopRuns() && JniProbe.musicPlaying(), "the loop and the music come back");
        frames(30);
        check(JniProbe.totalFrames() == stopped + 30, "the game runs on after the return");
    }
}
