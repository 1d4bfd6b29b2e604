/*
 * Launches the game when the first surface arrives, then passes frames, pauses and resumes on to
 * the shell and the delegate.
 */
#include "app/PhoneApp.h"

#include <utility>

#include "engine/scene/Director.h"
#include "scene/GameScene2.h"

PhoneApp::PhoneApp(kelp::PhoneShell::Surface surface, AppDelegate::SceneFactory firstScene,
                   AppDelegate::Clock clock)
    : shell_(surface), delegate_(std::move(firstScene), std::move(clock)) {}

PhoneApp::~PhoneApp() {
  context_.director().shutdown();
  GameScene2::releaseInstance();
}

void PhoneApp::rendererInitialised(int widthPixels, int heightPixels) {
  if (shell_.hasSurface()) {
    shell_.surfaceRecreated();
    return;
  }
  shell_.attachSurface(widthPixels, heightPixels);
  // Stays false when the launch throws, so pause and resume go on doing nothing.
  launched_ = delegate_.applicationDidFinishLaunching();
}

bool PhoneApp::frame(double seconds) {
  shell_.drawFrame(seconds);
  return !context_.director().isEndRequested();
}

void PhoneApp::pause() {
  // Before the launch there is no running game to send to the background.
  if (!launched_) return;
  shell_.cancelTouches();
  delegate_.applicationDidEnterBackground();
}

void PhoneApp::resume() {
  if (launched_) delegate_.applicationWillEnterForeground();
}
