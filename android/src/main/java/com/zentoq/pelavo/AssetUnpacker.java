package com.zentoq.pelavo;

import android.content.res.AssetManager;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * The game reads its assets as files, so the package's assets are copied out once per version of
 * the app. A marker written last says the copy is whole: a copy cut short is made again.
 */
final class AssetUnpacker {
    private AssetUnpacker() {}

    static void unpack(AssetManager assets, File target, long version) throws IOException {
        File marker = new File(target, ".unpacked-" + version);
        if (marker.exists()) return;
        deleteTree(target);
        copyTree(assets, "", target);
        if (!marker.createNewFile()) throw new IOException("cannot write " + marker);
    }

    private static void copyTree(AssetManager assets, String path, File target) throws IOException {
        String[] children = assets.list(path);
        if (children == null || children.length == 0) {
            copyFile(assets, path, target);
            return;
        }
        if (!target.isDirectory() && !target.mkdirs()) throw new IOException("cannot make " + target);
        for (String child : children) {
            copyTree(assets, path.isEmpty() ? child : path + "/" + child, new File(target, child));
        }
    }

    private static void copyFile(AssetManager assets, String path, File target) throws IOException {
        byte[] buffer = new byte[64 * 1024];
        try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(target)) {
            for (int read; (read = in.read(buffer)) > 0; ) out.write(buffer, 0, read);
        }
    }

    private static void deleteTree(File file) {
        File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) deleteTree(child);
        }
        file.delete();
    }
}
