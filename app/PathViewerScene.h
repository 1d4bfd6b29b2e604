#pragma once
// The path and formation viewer of `pelavo --view-paths`, for whoever authors the path and formation
// files.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/platform/DesktopShell.h"
#include "engine/scene/Layer.h"

namespace kelp {
class Node;
class Scene;
class TextLabel;
}  // namespace kelp
class FishControler;
class PathSketch;
class SceneFishData;
struct FishGroupData;

/// Shows one item at a time of four files: each path of "FishPath.xml" and "FishPathTide.xml", drawn
/// bright over the faint rest of its set with a fish swimming it, and each formation of "FishGroup.xml"
/// and "FishGroupTide.xml", swimming the path its table gives it as the game launches it. Left and
/// Right step through a file, Up and Down change the file, Space swims the item again and Return
/// swims it reversed; the back key ends the program. A caption names the file and the item's index.
class PathViewerScene : public kelp::Layer, public kelp::KeyListener {
 public:
  /// What the viewer can show, in the order Up and Down go through them.
  enum class File { Paths, TidePaths, Formations, TideFormations };

  static kelp::Scene* scene();
  static PathViewerScene* create();
  ~PathViewerScene() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;

  void keyPressed(kelp::Key key) override;
  void keyBackClicked() override;
  kelp::Object* keyListenerOwner() override { return this; }

  File getFile() const { return file_; }
  int getItem() const { return item_; }
  /// Items of the file shown.
  int getItemCount() const;
  const std::string& getCaption() const { return caption_; }
  /// The controller that swims the item shown; a fresh one for every launch.
  FishControler* getFishControler() const { return controler_.get(); }

 private:
  /// A formation's path as its table gives it.
  struct Route {
    int path = 0;
    bool reversed = false;
    float speed = 1;
    std::string source;
  };
  /// A tide member still to enter, as a tide lets it in.
  struct Pending {
    float delay = 0;
    int type = 0;
    kelp::Point offset;
  };

  bool tide() const { return file_ == File::TidePaths || file_ == File::TideFormations; }
  bool formations() const { return file_ == File::Formations || file_ == File::TideFormations; }
  /// Draws, describes and swims the item now selected.
  void show();
  void drawSet();
  void sketchRoute();
  void rebuild();
  void swim();
  void launchTideFormation();
  Route routeOf(int formation) const;
  int fishTypeForPath(int index) const;
  std::string describePath(int index) const;
  std::string describeFormation(int index, const Route& route) const;
  bool idle() const;
  void update(float dt) override;

  File file_ = File::Paths;
  int item_ = 0;
  bool reversed_ = false;
  bool drawnTide_ = true;
  std::string caption_;
  std::vector<std::unique_ptr<SceneFishData>> fishRows_;
  std::vector<std::unique_ptr<FishGroupData>> groupRows_;
  PathSketch* setSketch_ = nullptr;
  PathSketch* itemSketch_ = nullptr;
  kelp::TextLabel* captionLabel_ = nullptr;
  kelp::Node* swimLayer_ = nullptr;
  kelp::Ref<FishControler> controler_;
  Route route_;
  std::vector<Pending> pending_;
  float fishClock_ = 0;
  float idleTime_ = 0;
};

/// Runs the viewer in a window until it closes or the back key ends it; the program's exit status.
int runPathViewer(const kelp::DesktopShell::Options& options);
