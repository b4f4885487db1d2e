// An editing dialog run on a copy: it takes the target's values (SetParameters), is shown modally
// through Prompts(), and writes its result back (ApplyParameters) only after OK, so that Storno
// leaves the target as it was.
#pragma once

#include <QDialog>

#include "ui/Prompts.h"

namespace ornavel {

enum class TEditOutcome { Applied, Cancelled, Abandoned };

// `stillWanted` is asked once the dialog has closed, whatever its answer: false abandons the
// result unwritten (a screen reader reaches the windows behind a modal dialog, so the target may
// have been taken over while it was open).
template <class Dialog, class Target, class StillWanted>
TEditOutcome EditOnCopy(Dialog& dialog, Target& target, StillWanted stillWanted) {
  dialog.SetParameters(target);
  const bool accepted = Prompts().ShowModal(dialog) == QDialog::Accepted;
  if (!stillWanted()) return TEditOutcome::Abandoned;
  if (!accepted) return TEditOutcome::Cancelled;
  dialog.ApplyParameters(target);
  return TEditOutcome::Applied;
}

template <class Dialog, class Target>
TEditOutcome EditOnCopy(Dialog& dialog, Target& target) {
  return EditOnCopy(dialog, target, [] { return true; });
}

}  // namespace ornavel
