#include "views/Graph.h"

#include <QAction>
#include <QFontMetrics>
#include <QHash>
#include <QMenu>
#include <QPainter>
#include <QStaticText>
#include <QWidget>

#include "ui/Appearance.h"
#include "views/Exports.h"
#include "ui/Prompts.h"

namespace ornavel {

namespace {

// Shaping a text costs more than drawing it, and a graph draws mostly the same texts (tick
// values, legend) at every generation: the shaped texts and their advances are kept between
// paints.
class TTextCache {
 public:
  struct TShaped {
    QStaticText text;
    int advance = 0;
  };

  const TShaped& Shaped(const QString& text, const QFontMetrics& metrics) {
    auto found = texts_.constFind(text);
    if (found != texts_.constEnd()) return *found;
    if (texts_.size() >= kMaxTexts) texts_.clear();
    TShaped shaped{QStaticText(text), metrics.horizontalAdvance(text)};
    shaped.text.setTextFormat(Qt::PlainText);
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

  void At(int left, int top, const QString& text) {
    painter.drawStaticText(QPoint(left, top), cache.Shaped(text, metrics).text);
  }
  // A text whose right edge stands one pixel left of x.
  void LeftOf(int x, int top, const QString& text) {
    const TTextCache::TShaped& shaped = cache.Shaped(text, metrics);
    painter.drawStaticText(QPoint(x - (shaped.advance + 1), top), shaped.text);
  }
};

void DrawAxes(QPainter& painter, const TGraphData& graph) {
  painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
  const QPoint axes[] = {graph.YAxisTop(), graph.Origin(), graph.XAxisEnd()};
  painter.drawPolyline(axes, 3);
}

void DrawTicks(TTextPainter& text, const TGraphData& graph) {
  QPainter& painter = text.painter;
  const QPoint origin = graph.Origin();
  for (const TTick& tick : graph.YTicks()) {
    text.LeftOf(origin.x(), tick.Position + 1, QString::number(tick.Value));
    painter.drawLine(origin.x() - 2, tick.Position, origin.x() + 2, tick.Position);
  }
  for (const TTick& tick : graph.XTicks()) {
    text.At(tick.Position, origin.y() + 1, QString::number(tick.Value));
    painter.drawLine(tick.Position, origin.y() - 2, tick.Position, origin.y() + 2);
  }
}

void DrawAxisLabels(TTextPainter& text, const TGraphData& graph) {
  text.LeftOf(graph.Origin().x(), graph.YAxisTop().y() - 10, graph.YLabel());
  text.At(graph.XAxisEnd().x() + 40, graph.Origin().y() + 1, graph.XLabel());
}

void DrawLegend(TTextPainter& text, const TGraphData& graph) {
  for (int32_t k = 0; k < graph.ShownSeries(); ++k) {
    const int32_t series = graph.Order()[static_cast<std::size_t>(k)];
    text.painter.setPen(ToQColor(graph.Colors()[static_cast<std::size_t>(series)]));
    text.At(graph.XAxisEnd().x() + 1, graph.YAxisTop().y() + 11 * k, graph.LegendText(series));
  }
}

void DrawLines(QPainter& painter, const TGraphData& graph) {
  std::vector<QPoint> vertices;
  for (int32_t k = 0; k < graph.ShownSeries(); ++k) {
    const auto series = static_cast<std::size_t>(graph.Order()[static_cast<std::size_t>(k)]);
    DrawnVertices(graph.Points()[series], vertices);
    painter.setPen(QPen(ToQColor(graph.Colors()[series]), 1, Qt::SolidLine));
    painter.drawPolyline(vertices.data(), static_cast<int>(vertices.size()));
  }
}

void PaintGraph(QPainter& painter, const QRect& box, TGraphData& graph, TTextCache& texts) {
  graph.PrepareForPaint();
  painter.fillRect(box, Qt::white);
  DrawAxes(painter, graph);
  painter.setBrush(Qt::NoBrush);
  painter.setFont(SmallFont());
  const QFontMetrics metrics(painter.font());
  TTextPainter text{painter, metrics, texts};
  DrawTicks(text, graph);
  DrawAxisLabels(text, graph);
  DrawLegend(text, graph);
  DrawLines(painter, graph);
}

}  // namespace

// The drawing surface: fills the window's client area and keeps the graph's geometry in step
// with its size.
class TGraphPaintBox : public QWidget {
 public:
  TGraphPaintBox(TGraphData& graph, QWidget* parent) : QWidget(parent), graph_(graph) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    PaintGraph(painter, rect(), graph_, texts_);
  }
  void resizeEvent(QResizeEvent*) override { graph_.Resize(width(), height()); }

 private:
  TGraphData& graph_;
  TTextCache texts_;
};

TMGraph::TMGraph(QMdiArea* area, IMainForm& mainForm) : TModule(area, mainForm) {
  PaintBox = new TGraphPaintBox(data_, this);
  PopupMenu = new QMenu(PaintBox);
  MaxYItem = PopupMenu->addAction(QStringLiteral("max Y-hodnota"));
  ShownCountItem = PopupMenu->addAction(QStringLiteral("max zobrazení"));
  PopupMenu->addSeparator();
  QAction* savePicture = PopupMenu->addAction(QStringLiteral("Uložit obrázek…"));
  QAction* saveCsv = PopupMenu->addAction(QStringLiteral("Uložit data (CSV)…"));
  connect(savePicture, &QAction::triggered, this, [this] {
    const TBoxScope scope(*this);
    AskAndSavePicture(PaintBox->grab().toImage());
  });
  connect(saveCsv, &QAction::triggered, this, [this] {
    const TBoxScope scope(*this);
    AskAndSaveCsv(data_.Csv());
  });
  connect(MaxYItem, &QAction::triggered, this, &TMGraph::AskMaxY);
  connect(ShownCountItem, &QAction::triggered, this, &TMGraph::AskShownCount);
  PaintBox->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(PaintBox, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu->popup(PaintBox->mapToGlobal(at)); });
  SetContent(PaintBox);
}

void TMGraph::SetCaption(const QString& text) {
  setWindowTitle(text);
}

void TMGraph::SetMaxY(int32_t value) {
  data_.SetMaxY(value);
}

void TMGraph::SetAxisLabels(const QString& x, const QString& y) {
  data_.SetAxisLabels(x, y);
}

void TMGraph::SetSortByTotal(bool flag) {
  data_.SetSortByTotal(flag);
}

void TMGraph::LoadArchive(const TArchive& archive) {
  data_.LoadArchive(archive);
}

void TMGraph::Redraw() {
  PaintBox->repaint();
}

void TMGraph::AskMaxY() {
  const TBoxScope scope(*this);
  const QString answer = Prompts().InputBox(
      QStringLiteral("Max. hodnota na ose Y"),
      QStringLiteral("Prosím zadejte maximální hodnotu pro osu Y"), data_.MaxYDefaultText());
  if (!scope.Closed()) Conclude(data_.ApplyMaxYAnswer(answer));
}

void TMGraph::AskShownCount() {
  const TBoxScope scope(*this);
  const QString answer = Prompts().InputBox(
      QStringLiteral("Počet zobrazených grafů"),
      QStringLiteral("Prosím zadejte počet zobrazených grafů."), data_.ShownCountDefaultText());
  if (!scope.Closed()) Conclude(data_.ApplyShownCountAnswer(answer));
}

void TMGraph::Conclude(const TAnswerOutcome& outcome) {
  if (outcome.Effect == TAnswerEffect::Refused) Prompts().Message(outcome.Message);
  if (outcome.Effect == TAnswerEffect::Changed) Redraw();
}

}  // namespace ornavel
