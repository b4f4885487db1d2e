// The controls of a window that carry a state-dependent command (menu items, tool buttons,
// task window buttons), found by the command each names.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <vector>

#include "app/ControlStates.h"

namespace ornavel::test {

struct TCommandControl {
  QString name;
  TCommand command;
  bool enabled;
};

inline std::vector<TCommandControl> CommandControls(const QObject& root) {
  std::vector<TCommandControl> controls;
  for (const QObject* child : root.findChildren<QObject*>()) {
    const QVariant command = child->property("command");
    if (!command.isValid()) continue;
    controls.push_back({child->objectName(), static_cast<TCommand>(command.toInt()),
                        child->property("enabled").toBool()});
  }
  return controls;
}

}  // namespace ornavel::test
