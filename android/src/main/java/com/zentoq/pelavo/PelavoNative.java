package com.zentoq.pelavo;

/**
 * The entries of the game's native library. The shell calls every one of them on the renderer's
 * thread, which is the game's only thread: touches, keys and lifecycle moves are queued onto it.
 * Touch positions are in pixels of the surface, origin top-left.
 */
public final class PelavoNative {
    static {
        System.loadLibrary("pelavo_jni");
    }

    private PelavoNative() {}

    /**
     * A surface with a new GL context of width x height pixels. The first call launches the game;
     * every later one brings back the textures and shaders the old context took with it.
     */
    public static native void nativeInit(int width, int height);

    /**
     * Advances the game by the real time since the last frame, then draws the frame. False once the
     * game has asked to end (the player left from its leave dialog).
     */
    public static native boolean nativeRender(float seconds);

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    /** Every pointer of a move, by index: ids[i] is at (xs[i], ys[i]). */
    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);

    public static native void nativeBackKey();

    /** The app leaves the screen: the game stops, saves and pauses its music. */
    public static native void nativeOnPause();

    /** The app is back: the game runs on and its music resumes. */
    public static native void nativeOnResume();
}
