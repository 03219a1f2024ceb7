#pragma once
#include <QColor>
#include <functional>

class QCoreApplication;
class QWidget;

// Habits every form of the programs shares: the focused field's colour, Enter as Tab, the saved
// placement under the form's name, the dialog font size and the wheel as arrow keys.

// Background of the focused edit field.
inline const QColor FocusColor(166, 202, 240);

// The workstation's dialog font size; 9 when the setting is 0.
int FormFontSize();
// Gives the form the dialog font size.
void ApplyFormFont(QWidget *form);

// The focused edit field of the form turns sky blue and back to the window colour when left.
// Covers the line edits and spin boxes (date pickers) the form holds when called.
void InstallFocusColour(QWidget *form);

// Enter (Return or the keypad's Enter) in a field of the form moves the focus to the next control.
// With onCtrlEnter given, Ctrl+Enter calls it instead (the forms confirm with it). Keys that a
// control uses itself (a button's Enter, a multi-line editor's new line) stay with the control.
void InstallEnterMovesFocus(QWidget *form, std::function<void()> onCtrlEnter = {});

// Placement under the form's objectName in the INI file (10, 10 when none is saved).
void RestoreFormPos(QWidget *form);
void StoreFormPos(QWidget *form);
// Resizable forms: position and size, the saved rectangle kept inside the work area.
void RestoreFormBounds(QWidget *form);
void StoreFormBounds(QWidget *form);

enum class TFormPlacement { Position, Bounds };
// Restores the placement when the form is shown and saves it when the form is hidden (closed).
void InstallFormPlacement(QWidget *form, TFormPlacement kind);

// The usual set for a dialog: font size, focus colour and placement.
void InstallDialogHabits(QWidget *form, TFormPlacement kind);

// Program-wide: the mouse wheel turned towards the user gives a Down key, away from the user an Up
// key, sent to the focused control (or, with none, to the control under the mouse). Tarnix and
// Sorbel install it once in main(); a second call does nothing.
void InstallWheelAsArrowKeys(QCoreApplication *app);
void RemoveWheelAsArrowKeys(QCoreApplication *app);
