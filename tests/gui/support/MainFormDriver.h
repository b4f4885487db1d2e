// Drives the real main window as a user does: menu items, tool buttons and dialogs, with every
// box answered through scripted prompts.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Birds.h"
#include "shell/MainForm.h"
#include "tests/gui/support/ScriptedPrompts.h"

class QToolButton;

namespace ornavel::test {

class TMainFormDriver {
 public:
  // A new main window, shown (offscreen in tests).
  explicit TMainFormDriver(TScriptedPrompts& prompts);
  ~TMainFormDriver();

  TMainForm& Form() { return *form_; }
  TModel& Model() { return form_->Model(); }
  TScriptedPrompts& Prompts() { return prompts_; }
  // Gives up the window (a test that closes or deletes it itself).
  TMainForm* Release() { return form_.release(); }

  QAction* Item(const char* name) const;
  QToolButton* Button(const char* name) const;
  // Triggers a menu item by its component name; false when it is disabled.
  bool Trigger(const char* name);
  // Waits until no worker is at work; false on timeout.
  bool WaitIdle(int milliseconds = 60000);

  // "Mapa" → "Nahrát…" with the file, waited for.
  void LoadMap(const QString& fileName);
  // "Přidej ptáky…" answered with the strategy and the amount.
  void AddBirds(TBirdKind kind, int32_t amount);
  // "Kroky…" answered with the text, waited for.
  void Steps(const QString& answer);
  // The speed track bar at the position of this pause between steps.
  void SetPause(int milliseconds);

 private:
  TScriptedPrompts& prompts_;
  std::unique_ptr<TMainForm> form_;
};

// A map file of width × height patches with two signs ("a" on the left half, "b" on the right)
// and a fitness of `fitness` everywhere; its nest limit is every patch.
void WriteMapFile(const std::string& fileName, int32_t width, int32_t height, double fitness);

}  // namespace ornavel::test
