package com.zentoq.pelavo;

import android.opengl.GLSurfaceView;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/** Hands the surface's GL life and its frames to the game. */
final class PelavoRenderer implements GLSurfaceView.Renderer {
    private final Runnable onGameEnded;
    private boolean contextIsNew;
    private boolean ended;
    private long lastFrameNanos;

    /** {@code onGameEnded} runs once, on the renderer thread, when the game asks to end. */
    PelavoRenderer(Runnable onGameEnded) {
        this.onGameEnded = onGameEnded;
    }

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        contextIsNew = true;
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        // The game hears of each GL context once, with its size; the activity is locked to
        // landscape, so a change without a new context has nothing to tell it.
        if (!contextIsNew) return;
        contextIsNew = false;
        PelavoNative.nativeInit(width, height);
        restartClock();
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        long now = System.nanoTime();
        float seconds = (now - lastFrameNanos) / 1e9f;
        lastFrameNanos = now;
        if (!PelavoNative.nativeRender(seconds) && !ended) {
            ended = true;
            onGameEnded.run();
        }
    }

    /** Time spent away from the screen is no time of the game's. */
    void restartClock() {
        lastFrameNanos = System.nanoTime();
    }
}
