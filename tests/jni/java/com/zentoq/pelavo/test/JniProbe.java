package com.zentoq.pelavo.test;

import com.zentoq.pelavo.PelavoNative;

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

    static native void pressServiceCall(int times);

    /** `count` frames of one fixed step each, as a phone at 60 frames a second sends them. */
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
