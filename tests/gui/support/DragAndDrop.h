// Drags and drops as a mouse makes them, without a window system's drag: the mime data a view
// gives for a dragged item, and the enter, move and drop events that reach the target.
#pragma once

#include <QMimeData>
#include <QModelIndex>
#include <QPoint>
#include <memory>

class QAbstractItemView;
class QWidget;

namespace ornavel::test {

// The data a drag of the item at the index carries (what the view's own drag would start with).
std::unique_ptr<QMimeData> DragData(QAbstractItemView& view, const QModelIndex& index);

// How far a drag got over its target.
enum class TDropResult { Refused, RefusedOnMove, Dropped };

// Enters the target with the data at the point, moves there and drops; a scroll area takes the
// events in its viewport, with the point in the viewport's coordinates.
TDropResult DragAndDrop(QWidget& target, const QMimeData& data, QPoint point);

// The point of the row's line inside a view's viewport, and a point below every line.
QPoint RowPoint(QAbstractItemView& view, const QModelIndex& index);
QPoint BelowLines(QAbstractItemView& view);

}  // namespace ornavel::test
