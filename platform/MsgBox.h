#pragma once
#include <QMessageBox>
#include <QString>
#include <functional>

// Every message box of the programs goes through here, so that tests can answer them.
enum class TMsgIcon { Error, Warning, Information, Question };

struct TMsgRequest {
    QString caption;
    QString text;
    TMsgIcon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
};

using TMsgHandler = std::function<QMessageBox::StandardButton(const TMsgRequest &)>;

// Shows a box (or asks the installed handler) and returns the pressed button.
QMessageBox::StandardButton PlatformMessageBox(const TMsgRequest &req);
// Replaces the box with a handler; an empty handler restores the real box.
void SetMessageBoxHandler(TMsgHandler handler);
