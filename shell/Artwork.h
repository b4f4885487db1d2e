// The program's pictures: splash and tool-bar glyphs painted in code, the window icon drawn from
// the desktop icon (data/desktop/ornavel.svg). Every picture is deterministic, so the same build
// always shows the same artwork.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace ornavel {

// The start-up picture, exactly 320 × 250: a meadow of patches with trees, a pond, birds and
// a nest, under the title "ORNAVEL".
QPixmap SplashPicture();

// The window icon: a bird over a small map of patches, at the usual icon sizes.
QIcon ProgramIcon();

// The icon motif as one picture of side × side pixels (the About box shows it large).
QPixmap EmblemPicture(int side);

enum class TGlyph { Step, Run, Stop, Destroy, Substep, BirdsOn, BirdsOff };

// A 19 × 19 tool-bar glyph with an explicit greyed image for the disabled state.
QIcon ToolGlyph(TGlyph glyph);

// The classic greyed look of a disabled glyph: a white relief under a grey silhouette of
// every opaque pixel.
QImage DisabledGlyphImage(const QImage& normal);

}  // namespace ornavel
