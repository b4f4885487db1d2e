/*
 * Draws the graph view and handles its popup menu. TGraphPaintBox is the child widget that fills
 * the window. On each paint it hands its TGraphLayout, a text cache and a TGraphLines to
 * PaintGraph, which prepares the layout, paints white, then draws the axes, ticks, axis labels and
 * legend, and the series' lines last; on each resize it passes the new size to the layout. TMGraph
 * owns the layout and forwards its setters to it. The two input-box items turn a typed answer into
 * a TAnswer that Conclude acts on.
 */
#include "views/Graph.h"

#include <QAction>
#include <QFontMetrics>
#include <QHash>
#include <QMenu>
#include <QPainter>
#include <QStaticText>
#include <QWidget>

#include "app/GraphTexts.h"
#include "app/Snapshots.h"
#include "ui/Appearance.h"
#include "ui/Controls.h"
#include "ui/Prompts.h"
#include "views/Exports.h"
#include "views/GraphLines.h"

namespace ornavel {

namespace {

// Shaping a text costs more than drawing it, and a graph draws mostly the same texts (tick
// values, legend) at every generation: the shaped texts and their advances are kept between
// paints.
class TTextCache {
 public:
  // A shaped text together with its width in pixels as the font metrics measured it.
  struct TShaped {
    QStaticText text;
    int advance = 0;
  };

  // The key is the text alone, so a text's advance is the one measured by the metrics of the call
  // that first shaped it.
  const TShaped& Shaped(const QString& text, const QFontMetrics& metrics) {
    auto found = texts_.constFind(text);
    if (found != texts_.constEnd()) return *found;
    // Past 2000 texts the whole cache is dropped rather than evicting entries one by one, which
    // bounds memory when texts keep changing; later paints shape their texts again.
    if (texts_.size() >= kMaxTexts) texts_.clear();
    TShaped shaped{QStaticText(text), metrics.horizontalAdvance(text)};
    // Plain format, so a label that looks like markup is drawn as typed instead of being read as
    // rich text.
    shaped.text.setTextFormat(Qt::PlainText);
    // The returned reference points into the hash and may move on the next insertion or clear, so
    // callers use it at once.
    return *texts_.insert(text, shaped);
  }

 private:
  static constexpr qsizetype kMaxTexts = 2000;
  QHash<QString, TShaped> texts_;
};

// Texts are placed by their top-left corner.
struct TTextPainter {
  QPainter& painter;
  const QFontMetrics& metrics;
  TTextCache& cache;

  void At(int left, int top, const std::string& text) {
    At(left, top, QString::fromStdString(text));
  }
  void At(int left, int top, const QString& text) {
    // drawStaticText takes the text's top-left corner, not its baseline as drawText does.
    painter.drawStaticText(QPoint(left, top), cache.Shaped(text, metrics).text);
  }
  int Advance(const QString& text) { return cache.Shaped(text, metrics).advance; }
};

QPoint ToQPoint(TPixel pixel) {
  return {pixel.x, pixel.y};
}

void DrawAxes(QPainter& painter, const TGraphLayout& graph) {
  painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
  // One polyline runs from the top of the Y axis down to the origin and along to the end of the X
  // axis, so the corner pixel is drawn once.
  const QPoint axes[] = {ToQPoint(graph.YAxisTop()), ToQPoint(graph.Origin()),
                         ToQPoint(graph.XAxisEnd())};
  painter.drawPolyline(axes, 3);
}

// The ticks' marks; their values are placed by TickLabels.
void DrawTicks(TTextPainter& text, const TGraphLayout& graph, const TTextMetrics& font, int width) {
  QPainter& painter = text.painter;
  const QPoint origin = ToQPoint(graph.Origin());
  for (const TTick& tick : graph.YTicks()) {
    // Each mark crosses its axis with 2 pixels on each side, 5 pixels in all, at the tick's
    // Position, a row on the Y axis and a column on the X axis; it uses the black pen DrawAxes
    // set.
    painter.drawLine(origin.x() - 2, tick.Position, origin.x() + 2, tick.Position);
  }
  for (const TTick& tick : graph.XTicks()) {
    painter.drawLine(tick.Position, origin.y() - 2, tick.Position, origin.y() + 2);
  }
  for (const TPlacedText& label : TickLabels(graph, width, font)) {
    text.At(label.At.x, label.At.y, label.Text);
  }
}

void DrawAxisLabels(TTextPainter& text, const TGraphLayout& graph, const TTextMetrics& font,
                    int width) {
  for (const TPlacedText& label : AxisLabels(graph, width, font)) {
    text.At(label.At.x, label.At.y, label.Text);
  }
}

// The swatches are outlined so that a pale colour shows on white, and the texts are black:
// pale series stay readable.
void DrawLegend(TTextPainter& text, const TGraphLayout& graph, const TTextMetrics& font,
                int width) {
  QPainter& painter = text.painter;
  const TLegendPlacement legend = PlaceLegend(graph, width, font);
  for (const TLegendLine& line : legend.Lines) {
    const QString caption = QString::fromStdString(line.Text.Text);
    // Pen and brush are reset for every line because the previous line's swatch left them grey and
    // filled.
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // Eliding shapes the text anew: only a line that is too long pays for it.
    text.At(line.Text.At.x, line.Text.At.y,
            text.Advance(caption) <= legend.TextWidth
                ? caption
                : text.metrics.elidedText(caption, Qt::ElideRight, legend.TextWidth));
    // A line with a negative series index is text only and gets no swatch.
    if (line.Series < 0) continue;
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(ToQColor(graph.Colors()[static_cast<std::size_t>(line.Series)]));
    // With a one-pixel outline, drawRect covers one pixel more than its size each way, so
    // SwatchSize 10 becomes drawRect(…, 9, 9), which gives a 10 by 10 square including the
    // outline.
    painter.drawRect(line.Swatch.x, line.Swatch.y, legend.SwatchSize - 1, legend.SwatchSize - 1);
  }
  // Restores the unfilled black drawing state that the axes and ticks started from.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(Qt::black);
}

void PaintGraph(QPainter& painter, const QRect& box, TGraphLayout& graph, TTextCache& texts,
                TGraphLines& lines) {
  // The layout is prepared before anything reads it, so ticks, legend and lines all use the same
  // geometry and Y top for this paint.
  graph.PrepareForPaint();
  // The fill covers the whole box, which the opaque-paint attribute requires since nothing is
  // erased beneath.
  painter.fillRect(box, Qt::white);
  DrawAxes(painter, graph);
  painter.setBrush(Qt::NoBrush);
  painter.setFont(SmallFont());
  const QFontMetrics metrics(painter.font());
  TTextPainter text{painter, metrics, texts};
  // The layout measures texts through the same cache the drawing uses, so each text is shaped once
  // for both.
  const TTextMetrics font{metrics.height(), metrics.ascent(), [&text](const std::string& s) {
                            return text.Advance(QString::fromStdString(s));
                          }};
  DrawTicks(text, graph, font, box.width());
  DrawAxisLabels(text, graph, font, box.width());
  DrawLegend(text, graph, font, box.width());
  // The lines go last, over the axes and labels.
  lines.Draw(painter, graph);
}

// The words the two input boxes offer and accept for every series and for the automatic top;
// answers are lowered before comparing, so "AUTO" counts too.
const QString kAll = QStringLiteral("all");
const QString kAuto = QStringLiteral("auto");

}  // namespace

// The drawing surface: fills the window's client area and keeps the graph's geometry in step
// with its size.
class TGraphPaintBox : public QWidget {
 public:
  TGraphPaintBox(TGraphLayout& graph, QWidget* parent) : QWidget(parent), graph_(graph) {
    // Declares that paintEvent covers every pixel, so the toolkit skips erasing the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    PaintGraph(painter, rect(), graph_, texts_, lines_);
  }
  // The layout's geometry follows the widget's size on every resize, before the paint that uses
  // it.
  void resizeEvent(QResizeEvent*) override { graph_.Resize(width(), height()); }

 private:
  TGraphLayout& graph_;
  TTextCache texts_;
  // Kept across paints so that its picture's memory is reused.
  TGraphLines lines_;
};

TMGraph::TMGraph(QMdiArea* area, IMainForm& mainForm) : TModule(area, mainForm) {
  // The paint box is given data_, so it draws the very layout the setters below change.
  PaintBox = new TGraphPaintBox(data_, this);
  PopupMenu = new QMenu(PaintBox);
  MaxYItem = PopupMenu->addAction(QStringLiteral("max Y-hodnota"));
  ShownCountItem = PopupMenu->addAction(QStringLiteral("max zobrazení"));
  PopupMenu->addSeparator();
  QAction* savePicture = PopupMenu->addAction(QStringLiteral("Uložit obrázek…"));
  QAction* saveCsv = PopupMenu->addAction(QStringLiteral("Uložit data (CSV)…"));
  connect(savePicture, &QAction::triggered, this, [this] {
    // Each action opens a TBoxScope on the view for as long as its dialog is up.
    const TBoxScope scope(*this);
    // grab() renders the paint box as it now stands, so the saved picture has the window's current
    // size.
    AskAndSavePicture(PaintBox->grab().toImage());
  });
  connect(saveCsv, &QAction::triggered, this, [this] {
    const TBoxScope scope(*this);
    AskAndSaveCsv(data_.Csv());
  });
  connect(MaxYItem, &QAction::triggered, this, &TMGraph::AskMaxY);
  connect(ShownCountItem, &QAction::triggered, this, &TMGraph::AskShownCount);
  PopupMenu->setTitle(QStringLiteral("Graf"));
  // A right click then emits customContextMenuRequested with a point in paint-box coordinates,
  // which is mapped to the screen for the popup.
  PaintBox->setContextMenuPolicy(Qt::CustomContextMenu);
  OfferMenuFromKeyboard(*PaintBox, QStringLiteral("Graf"));
  connect(PaintBox, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu->popup(PaintBox->mapToGlobal(at)); });
  SetContent(PaintBox);
}

void TMGraph::SetCaption(const QString& text) {
  setWindowTitle(text);
  // Screen readers hear the graph's title with a prefix.
  PaintBox->setAccessibleName(QStringLiteral("Graf: ") + text);
}

void TMGraph::SetMaxY(int32_t value) {
  data_.SetMaxY(value);
}

void TMGraph::SetAxisLabels(const QString& x, const QString& y) {
  data_.SetAxisLabels(x.toStdString(), y.toStdString());
}

void TMGraph::SetSortByTotal(bool flag) {
  data_.SetSortByTotal(flag);
}

void TMGraph::LoadArchive(const TArchive& archive) {
  data_.LoadArchive(archive);
}

void TMGraph::LoadSeries(TSeriesSnapshot& series) {
  data_.LoadSeries(series);
}

void TMGraph::Redraw() {
  // repaint paints at once instead of queueing an update.
  PaintBox->repaint();
}

void TMGraph::AskMaxY() {
  const TBoxScope scope(*this);
  // The box offers the fixed top as a number, or "auto" while the top is automatic.
  const QString offered = data_.MaxYFixed() ? QString::number(data_.MaxY()) : kAuto;
  const QString answer =
      Prompts().InputBox(QStringLiteral("Max. hodnota na ose Y"),
                         QStringLiteral("Prosím zadejte maximální hodnotu pro osu Y"), offered);
  // The answer is applied only when the scope does not report the view closed during the box.
  if (!scope.Closed()) {
    Conclude(ApplyMaxYAnswer(answer),
             QStringLiteral("Prosím zadeje celočíselnou hodnotu nebo 'auto'"));
  }
}

TMGraph::TAnswer TMGraph::ApplyMaxYAnswer(const QString& answer) {
  // Choosing "auto" while the top is already automatic changes nothing and causes no repaint.
  if (answer.toLower() == kAuto) {
    if (!data_.MaxYFixed()) return TAnswer::Unchanged;
    data_.SetAutomaticMaxY();
    return TAnswer::Changed;
  }
  const std::optional<int32_t> value = ReadInteger(answer);
  if (!value) return TAnswer::Refused;
  // Typing the current top keeps the mode, automatic or fixed.
  if (*value == data_.MaxY()) return TAnswer::Unchanged;
  data_.FixMaxY(*value);
  return TAnswer::Changed;
}

void TMGraph::AskShownCount() {
  const TBoxScope scope(*this);
  const int32_t count = data_.ShownCount();
  // A count of -1 is offered as "all".
  const QString offered = count == -1 ? kAll : QString::number(count);
  const QString answer =
      Prompts().InputBox(QStringLiteral("Počet zobrazených grafů"),
                         QStringLiteral("Prosím zadejte počet zobrazených grafů."), offered);
  if (!scope.Closed()) {
    Conclude(ApplyShownCountAnswer(answer),
             QStringLiteral("Prosím zadejte celočíselnou hodnotu nebo 'all'"));
  }
}

TMGraph::TAnswer TMGraph::ApplyShownCountAnswer(const QString& answer) {
  if (answer.toLower() == kAll) {
    // Any negative count already shows every series, so "all" is then Unchanged.
    if (data_.ShownCount() < 0) return TAnswer::Unchanged;
    data_.SetShownCount(-1);
    return TAnswer::Changed;
  }
  const std::optional<int32_t> value = ReadInteger(answer);
  if (!value) return TAnswer::Refused;
  if (*value == data_.ShownCount()) return TAnswer::Unchanged;
  data_.SetShownCount(*value);
  return TAnswer::Changed;
}

void TMGraph::Conclude(TAnswer answer, const QString& refusal) {
  // A refusal only informs the user, and nothing is applied; to try again the user picks the menu
  // item anew.
  if (answer == TAnswer::Refused) Prompts().Message(refusal);
  if (answer == TAnswer::Changed) Redraw();
}

}  // namespace ornavel
