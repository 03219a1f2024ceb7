/*
 * Answers a message request through the installed handler or, without one, by a modal box with
 * Hungarian captions. The handler is one function-local static for the whole program, and while it
 * is set no window is created.
 */
#include "MsgBox.h"
#include <QAbstractButton>
#include <QApplication>

namespace {
TMsgHandler &handler()
{
    static TMsgHandler h;
    return h;
}
} // namespace

void SetMessageBoxHandler(TMsgHandler h) { handler() = std::move(h); }

QMessageBox::StandardButton PlatformMessageBox(const TMsgRequest &req)
{
    if (handler())
        return handler()(req);
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(req.caption);
    box.setText(req.text);
    switch (req.icon) {
    case TMsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case TMsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case TMsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case TMsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    box.setStandardButtons(req.buttons);
    // NoButton leaves the choice of the default to Qt.
    if (req.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(req.defaultButton);
    const std::pair<QMessageBox::StandardButton, const char *> captions[] = {
        {QMessageBox::Yes, "Igen"}, {QMessageBox::No, "Nem"}, {QMessageBox::Cancel, "Mégsem"}};
    // button() returns null for a button that was not requested, so this must follow
    // setStandardButtons. Buttons outside the table, such as Ok, keep Qt's own text.
    for (const auto &[b, text] : captions)
        if (QAbstractButton *btn = box.button(b))
            btn->setText(QString::fromUtf8(text));
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
