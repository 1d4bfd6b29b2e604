package com.zentoq.pelavo;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.content.pm.PackageManager;
import android.net.Uri;
import android.os.Bundle;
import android.system.ErrnoException;
import android.system.Os;
import android.view.KeyEvent;
import android.view.View;

import java.io.File;
import java.io.IOException;

/** The game's only activity: a full-screen GL surface in landscape. */
public final class PelavoActivity extends Activity {
    private PelavoSurfaceView surface;
    private volatile boolean gameEnded;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        try {
            prepareFolders();
        } catch (IOException | ErrnoException | PackageManager.NameNotFoundException e) {
            throw new IllegalStateException("the game's files cannot be prepared", e);
        }
        Corvane.getInstance().setDialer(this::openDialScreen);
        surface = new PelavoSurfaceView(this, this::endGame);
        setContentView(surface);
    }

    private void endGame() {
        gameEnded = true;
        runOnUiThread(this::finish);
    }

    /** The native side reads its folders from the environment, before its first frame. */
    private void prepareFolders() throws IOException, ErrnoException, PackageManager.NameNotFoundException {
        File assets = new File(getFilesDir(), "assets");
        long version = getPackageManager().getPackageInfo(getPackageName(), 0).lastUpdateTime;
        AssetUnpacker.unpack(getAssets(), assets, version);
        Os.setenv("PELAVO_ASSETS", assets.getPath(), true);
        Os.setenv("PELAVO_DATA_DIR", new File(getFilesDir(), "data").getPath(), true);
    }

    /** The game asks on its renderer thread; activities start on the UI thread. */
    private void openDialScreen(String phoneNumber) {
        runOnUiThread(() -> {
            try {
                startActivity(new Intent(Intent.ACTION_DIAL, Uri.parse("tel:" + phoneNumber)));
            } catch (ActivityNotFoundException noDialer) {
                // A device that cannot call (a tablet) has no dial screen; the dialog stays as it is.
            }
        });
    }

    @Override
    protected void onPause() {
        super.onPause();
        surface.goToBackground();
    }

    @Override
    protected void onDestroy() {
        super.onDestroy();
        // The native game lives as long as the process and has ended for good: the next start must
        // be a new process and so a new launch. Leaving has saved through onPause already.
        if (gameEnded) System.exit(0);
    }

    @Override
    protected void onResume() {
        super.onResume();
        surface.comeBack();
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode != KeyEvent.KEYCODE_BACK) return super.onKeyDown(keyCode, event);
        surface.backKey();
        return true;
    }

    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        if (!hasFocus) return;
        getWindow().getDecorView().setSystemUiVisibility(View.SYSTEM_UI_FLAG_FULLSCREEN
                | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION | View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY
                | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION
                | View.SYSTEM_UI_FLAG_LAYOUT_STABLE);
    }
}
