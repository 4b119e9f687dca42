/*
 * Drives the Qt dialog wrappers on real modal dialogs. A callback queued with whenModal waits for
 * the dialog the wrapper opens, records what it shows and answers it by a button, Escape, accept
 * or reject. The message-box test checks title, text with CRLF turned into LF, buttons and icon
 * for each button set; the input test checks the returned text and the empty result on cancel. The
 * last test checks the clipboard wrapper and the launcher's program lookup and start.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "ui/QtDialogs.h"

namespace nimbrela {
namespace {

// Runs `answer` on the modal dialog once it is shown.
void whenModal(std::function<void(QWidget*)> answer) {
    // The zero-delay timer fires once the event loop runs, which is inside the modal dialog's own
    // loop; if no modal widget exists yet the callback queues itself again, so it polls until one
    // appears.
    QTimer::singleShot(0, [answer] {
        QWidget* w = QApplication::activeModalWidget();
        if (w) {
            answer(w);
        } else {
            whenModal(answer);
        }
    });
}

// Returns the first button whose text matches exactly, mnemonic ampersand included, or nullptr;
// the caller clicks the result unchecked, so a press must name a shown button.
QPushButton* buttonWithText(QMessageBox* box, const QString& text) {
    for (auto* b : box->buttons())
        if (b->text() == text) return qobject_cast<QPushButton*>(b);
    return nullptr;
}

// What the dialog showed, filled in by the whenModal callback and compared after message returns.
struct Seen {
    QString title, text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

TEST(QtDialogs, MessageBoxShowsTitleTextButtonsAndIcon) {
    struct Case {
        MessageButtons buttons;
        MessageIcon icon;
        const char* press;  // button text, or nullptr for Escape
        MessageAnswer answer;
        QStringList shown;
        QMessageBox::Icon qtIcon;
    } cases[] = {
        {MessageButtons::YesNoCancel,
         MessageIcon::Question,
         "はい(&Y)",
         MessageAnswer::Yes,
         {"はい(&Y)", "いいえ(&N)", "キャンセル"},
         QMessageBox::Question},
        {MessageButtons::YesNoCancel,
         MessageIcon::Warning,
         "いいえ(&N)",
         MessageAnswer::No,
         {"はい(&Y)", "いいえ(&N)", "キャンセル"},
         QMessageBox::Warning},
        {MessageButtons::YesNoCancel,
         MessageIcon::Question,
         nullptr,
         MessageAnswer::Cancel,
         {"はい(&Y)", "いいえ(&N)", "キャンセル"},
         QMessageBox::Question},
        {MessageButtons::YesNo,
         MessageIcon::Critical,
         nullptr,
         MessageAnswer::No,
         {"はい(&Y)", "いいえ(&N)"},
         QMessageBox::Critical},
        {MessageButtons::Ok, MessageIcon::Information, "OK", MessageAnswer::Ok, {"OK"}, QMessageBox::Information},
        {MessageButtons::OkCancel,
         MessageIcon::None,
         "キャンセル",
         MessageAnswer::Cancel,
         {"OK", "キャンセル"},
         QMessageBox::NoIcon},
    };
    // The answer is queued before message is called, because message blocks until the dialog is
    // closed.
    for (const auto& c : cases) {
        Seen seen;
        const char* press = c.press;
        whenModal([&seen, press](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box) {
                ADD_FAILURE() << "not a message box";
                w->close();
                return;
            }
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            for (auto* b : box->buttons()) seen.buttons << b->text();
            if (press) {
                buttonWithText(box, QString::fromUtf8(press))->click();
            } else {
                // Escape maps to the box's escape button; the cases expect Cancel where it is
                // shown and No for the YesNo set.
                box->escapeButton()->click();
            }
        });
        QtDialogs d;
        EXPECT_EQ(d.message("一行目\r\n二行目", "", c.buttons, c.icon), c.answer);
        // The expected title is Nimbrela in every case.
        EXPECT_EQ(seen.title, "Nimbrela");
        EXPECT_EQ(seen.text, QString::fromUtf8("一行目\n二行目"));
        // Both lists are sorted, so only the set of buttons is compared, not their order.
        seen.buttons.sort();
        QStringList expected = c.shown;
        expected.sort();
        EXPECT_EQ(seen.buttons, expected);
        EXPECT_EQ(seen.icon, c.qtIcon);
    }
}

TEST(QtDialogs, InputBoxReturnsTheTextOrNothing) {
    QString title;
    QString label;
    whenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QInputDialog*>(w);
        if (!dlg) {
            ADD_FAILURE() << "not an input box";
            w->close();
            return;
        }
        title = dlg->windowTitle();
        label = dlg->labelText();
        // The surrounding spaces are expected back unchanged in the returned string.
        dlg->setTextValue(QString::fromUtf8(" Home AP "));
        dlg->accept();
    });
    QtDialogs d;
    EXPECT_EQ(d.input("SSID:", "プロファイル指定削除", ""), std::optional<std::string>(" Home AP "));
    EXPECT_EQ(title, QString::fromUtf8("プロファイル指定削除"));
    EXPECT_EQ(label, "SSID:");

    // A rejected dialog makes input return nullopt whatever the third argument holds.
    whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(d.input("SSID:", "", "x"), std::nullopt);
}

TEST(QtDialogs, ClipboardAndLauncher) {
    QtClipboard clip;
    clip.setText("レポート\r\n2行目");
    // The clipboard keeps the CRLF exactly as set, unlike the message box text.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("レポート\r\n2行目"));

    QtLauncher l;
    // Bare names are looked up and absolute paths checked; a missing program or an empty name is
    // not available.
    EXPECT_TRUE(l.isAvailable("sh"));
    EXPECT_TRUE(l.isAvailable("/bin/sh"));
    EXPECT_FALSE(l.isAvailable("no-such-program-nimbrela"));
    EXPECT_FALSE(l.isAvailable("/no/such/program"));
    EXPECT_FALSE(l.isAvailable(""));
    // start takes the program followed by its arguments; an empty list or a missing program gives
    // false.
    EXPECT_TRUE(l.start({"true"}));
    EXPECT_FALSE(l.start({}));
    EXPECT_FALSE(l.start({"no-such-program-nimbrela", "x"}));
}

}  // namespace
}  // namespace nimbrela
