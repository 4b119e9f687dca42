#pragma once

// What stays Japanese in a text of the English interface, leaving out data
// (the demo's SSIDs, its adapter's name), the diagnosis marks the legend
// explains and the language menu's own names; and every text a window shows.

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <string_view>

#include "wlan/demo/DemoApTable.h"
#include "wlan/demo/DemoService.h"

namespace nimbrela::testing {

inline bool isJapanese(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF);
}

inline QStringList dataTexts() {
    QStringList data = {QStringLiteral("言語 / Language"), QStringLiteral("日本語"), QStringLiteral("(ステルス)"),
                        QString::fromUtf16(DemoService::adapterDescription())};
    const auto add = [&data](std::string_view s) {
        if (!s.empty()) data << QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    };
    for (const demo::ApSpec& ap : demo::apTable()) {
        add(ap.ssidText.empty() ? ap.ssid : ap.ssidText);
        add(ap.meshId);
        for (const demo::Profile& p : ap.profiles) add(p.ssid);
    }
    // Longest first, so that an SSID inside a longer one goes whole.
    std::sort(data.begin(), data.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const char16_t* mark : {u"弱", u"混", u"率", u"負", u"規", u"鍵", u"帯", u"競"})
        data << QString::fromUtf16(mark);
    return data;
}

// The Japanese left in `text` once the data is taken out; empty when none.
inline QString untranslated(QString text) {
    static const QStringList data = dataTexts();
    for (const QString& d : data) text.remove(d);
    return std::any_of(text.begin(), text.end(), isJapanese) ? text : QString();
}

// Every text a window shows: titles, labels, buttons, items, tooltips, menus.
inline QStringList shownTexts(QWidget* top) {
    QStringList texts = {top->windowTitle()};
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    for (QWidget* w : widgets) {
        texts << w->toolTip();
        if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
        if (auto* box = qobject_cast<QGroupBox*>(w)) texts << box->title();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) texts << edit->placeholderText();
        if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) texts << edit->toPlainText();
        if (auto* menu = qobject_cast<QMenu*>(w)) texts << menu->title();
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
        if (auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    }
    for (QAction* action : top->findChildren<QAction*>()) texts << action->text() << action->toolTip();
    return texts;
}

}  // namespace nimbrela::testing
