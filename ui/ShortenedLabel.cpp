/*
 * Keeps a label's whole text and elide mode as dynamic properties on the label itself, so
 * reshowShortened can shorten it again for a new width. Each line is elided on its own, and the
 * whole text becomes the tooltip only when some line was cut.
 */
#include "ui/ShortenedLabel.h"

#include <QLabel>
#include <QStringList>
#include <QVariant>

namespace nimbrela {

namespace {
constexpr char kWhole[] = "nimbrelaWholeText";
constexpr char kMode[] = "nimbrelaElideMode";
}  // namespace

void showShortened(QLabel& label, const QString& whole, Qt::TextElideMode mode) {
    label.setProperty(kWhole, whole);
    label.setProperty(kMode, static_cast<int>(mode));
    const QFontMetrics metrics = label.fontMetrics();
    // The room for a line is the contents width less the margin on both sides.
    const int width = label.contentsRect().width() - 2 * label.margin();
    QStringList lines = whole.split(QLatin1Char('\n'));
    bool shortened = false;
    for (QString& line : lines) {
        const QString fitted = metrics.elidedText(line, mode, width);
        // Once one line differs from its fitted form, the flag stays set for the rest.
        shortened = shortened || fitted != line;
        line = fitted;
    }
    label.setText(lines.join(QLatin1Char('\n')));
    label.setToolTip(shortened ? whole : QString());
}

void reshowShortened(QLabel& label) {
    // A label never given to showShortened has no stored text and is left as it is.
    if (!label.property(kWhole).isValid()) return;
    showShortened(label, wholeText(label), static_cast<Qt::TextElideMode>(label.property(kMode).toInt()));
}

QString wholeText(const QLabel& label) { return label.property(kWhole).toString(); }

}  // namespace nimbrela
