package com.zentoq.pelavo.test;

import com.zentoq.pelavo.PelavoNative;

import java.util.function.BooleanSupplier;

/** A look inside the game the native library runs, and the steps both JVM tests share. */
final class JniProbe {
    static final int WIDTH = 1136;
    static final int HEIGHT = 640;
    static final float FRAME = 1f / 60;

    static {
        // The phone's library first: the probe links it and must find the loaded one.
        try {
            Class.forName(PelavoNative.class.getName());
        } catch (ClassNotFoundException e) {
            throw new AssertionError(e);
        }
        System.loadLibrary("pelavo_jni_probe");
    }

    private JniProbe() {}

    static native boolean fishingSceneRuns();

    static native long totalFrames();

    static native boolean frameLoopRuns();

    static native boolean musicPlaying();

    static native int gpuObjects();

    static native long pictureChecksum();

    static native int coins();

    static native void addCoins(int coins);

    static native int savedCoins();

    static native float[] aimPoint();

    static native boolean stageSelectRuns();

    /** The stage select's sign-in step is over and it is not busy with an earlier press. */
    static native boolean stageSelectTakesTaps();

    static native boolean serviceDialogOpen();

    /**
     * The centre of a control in surface pixels, or null while it is not on the screen: "wheel" and
     * "service button" of the stage select, "sign-in today" of its sign-in pop-up, "call button" and
     * "service close" of its service dialog.
     */
    static native float[] onSurface(String control);

    /**
     * Taps the service dialog's call button that many times through the touch entries, all within
     * one native call.
     */
    static native void pressCallButton(int times);

    /**
     * The first launch on a fresh store, played as far as a stage select that takes taps: the day's
     * sign-in is collected by touching it.
     */
    static void launchOnTheStageSelect() {
        PelavoNative.nativeInit(WIDTH, HEIGHT);
        check(stageSelectRuns(), "the launch runs the stage select");
        framesUntil(() -> onSurface("sign-in today") != null || stageSelectTakesTaps(), 5,
                "the sign-in step comes");
        if (onSurface("sign-in today") != null) tap("sign-in today");
        framesUntil(JniProbe::stageSelectTakesTaps, 15, "the stage select takes taps");
    }

    /** A finger down and up on the centre of the named control. */
    static void tap(String control) {
        float[] at = onSurface(control);
        check(at != null, "the " + control + " is on the screen");
        PelavoNative.nativeTouchesBegin(0, at[0], at[1]);
        PelavoNative.nativeTouchesEnd(0, at[0], at[1]);
    }

    /** Frames until the condition holds, for at most that many seconds of game time. */
    static void framesUntil(BooleanSupplier reached, int seconds, String what) {
        for (int frame = 0; !reached.getAsBoolean(); ++frame) {
            check(frame < seconds * 60, what + " within " + seconds + " s");
            frames(1);
        }
    }

    /** That many frames of one fixed step each, as a phone at 60 frames a second sends them. */
    static void frames(int count) {
        for (int i = 0; i < count; ++i) check(PelavoNative.nativeRender(FRAME), "the game ended by itself");
    }

    /** The frame as it stands, drawn again without advancing the game. */
    static long picture() {
        PelavoNative.nativeRender(0);
        return pictureChecksum();
    }

    static void check(boolean holds, String what) {
        if (!holds) throw new AssertionError(what);
    }
}
