/*
 * Replays a drag as the enter, move and drop events Qt would send, each delivered synchronously to
 * the receiving widget; the sequence stops at the first event no handler accepts. DragData takes
 * the payload from the view's model, and RowPoint and BelowLines give points in viewport
 * coordinates to drop at.
 */
#include "tests/gui/support/DragAndDrop.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace ornavel::test {

namespace {

QWidget& Receiver(QWidget& target) {
  // Item views handle drag events in their viewport, not in the frame around it.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(&target)) return *area->viewport();
  return target;
}

constexpr Qt::DropActions kActions = Qt::CopyAction | Qt::MoveAction;

}  // namespace

std::unique_ptr<QMimeData> DragData(QAbstractItemView& view, const QModelIndex& index) {
  return std::unique_ptr<QMimeData>(view.model()->mimeData({index}));
}

TDropResult DragAndDrop(QWidget& target, const QMimeData& data, QPoint point) {
  QWidget& receiver = Receiver(target);
  QDragEnterEvent enter(point, kActions, &data, Qt::LeftButton, Qt::NoModifier);
  // QEvent starts out accepted, so without this an unhandled event would read as accepted.
  enter.setAccepted(false);
  QApplication::sendEvent(&receiver, &enter);
  if (!enter.isAccepted()) return TDropResult::Refused;
  QDragMoveEvent move(point, kActions, &data, Qt::LeftButton, Qt::NoModifier);
  move.setAccepted(false);
  QApplication::sendEvent(&receiver, &move);
  if (!move.isAccepted()) return TDropResult::RefusedOnMove;
  QDropEvent drop(QPointF(point), kActions, &data, Qt::LeftButton, Qt::NoModifier);
  drop.setAccepted(false);
  QApplication::sendEvent(&receiver, &drop);
  return drop.isAccepted() ? TDropResult::Dropped : TDropResult::RefusedOnMove;
}

QPoint RowPoint(QAbstractItemView& view, const QModelIndex& index) {
  return view.visualRect(index).center();
}

QPoint BelowLines(QAbstractItemView& view) {
  const QRect area = view.viewport()->rect();
  return {area.left() + 5, area.bottom() - 2};
}

}  // namespace ornavel::test
