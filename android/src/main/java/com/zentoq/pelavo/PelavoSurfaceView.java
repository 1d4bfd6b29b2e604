package com.zentoq.pelavo;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;

/**
 * The game's GL surface. Everything it hears on the UI thread (touches, the back key, the
 * lifecycle) is queued onto the renderer thread, where the game runs.
 */
final class PelavoSurfaceView extends GLSurfaceView {
    private final PelavoRenderer renderer;

    PelavoSurfaceView(Context context, Runnable onGameEnded) {
        super(context);
        renderer = new PelavoRenderer(onGameEnded);
        setEGLContextClientVersion(2);
        // Eight bits of stencil for the clipping nodes, no depth.
        setEGLConfigChooser(8, 8, 8, 8, 0, 8);
        // Keeping the context spares a reload of every texture on most returns; the game copes when
        // the system takes it anyway.
        setPreserveEGLContextOnPause(true);
        setRenderer(renderer);
        setFocusableInTouchMode(true);
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        switch (event.getActionMasked()) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN: {
                int index = event.getActionIndex();
                final int id = event.getPointerId(index);
                final float x = event.getX(index);
                final float y = event.getY(index);
                queueEvent(() -> PelavoNative.nativeTouchesBegin(id, x, y));
                return true;
            }
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP: {
                int index = event.getActionIndex();
                final int id = event.getPointerId(index);
                final float x = event.getX(index);
                final float y = event.getY(index);
                queueEvent(() -> PelavoNative.nativeTouchesEnd(id, x, y));
                return true;
            }
            case MotionEvent.ACTION_MOVE:
            case MotionEvent.ACTION_CANCEL: {
                final boolean cancel = event.getActionMasked() == MotionEvent.ACTION_CANCEL;
                int count = event.getPointerCount();
                final int[] ids = new int[count];
                final float[] xs = new float[count];
                final float[] ys = new float[count];
                for (int i = 0; i < count; ++i) {
                    ids[i] = event.getPointerId(i);
                    xs[i] = event.getX(i);
                    ys[i] = event.getY(i);
                }
                queueEvent(() -> {
                    if (cancel) {
                        PelavoNative.nativeTouchesCancel(ids, xs, ys);
                    } else {
                        PelavoNative.nativeTouchesMove(ids, xs, ys);
                    }
                });
                return true;
            }
            default:
                return super.onTouchEvent(event);
        }
    }

    void backKey() {
        queueEvent(PelavoNative::nativeBackKey);
    }

    /** Queued before the renderer thread pauses, so the game saves while it can still run. */
    void goToBackground() {
        queueEvent(PelavoNative::nativeOnPause);
        onPause();
    }

    void comeBack() {
        onResume();
        queueEvent(() -> {
            renderer.restartClock();
            PelavoNative.nativeOnResume();
        });
    }
}
