#pragma once
#include <QColor>
#include <functional>
#include <vector>

class QAction;
class QBoxLayout;
class QCoreApplication;
class QDialog;
class QHBoxLayout;
class QKeyEvent;
class QKeySequence;
class QLineEdit;
class QObject;
class QPushButton;
class QString;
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

// How the OK button of a dialog takes Enter: as the dialog's default button, as an ordinary dialog
// button (default while it has the focus), or never (the form confirms with its own keys).
enum class TOkEnter { Default, WhenFocused, Never };
// The dialog's "OK" (bOK) and "Mégsem" (bMegsem) buttons, in that order. Mégsem never takes Enter
// and rejects the dialog; what OK does is the caller's to connect.
void CreateOkCancel(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel, TOkEnter okEnter);
// A row that holds the two buttons at its right end.
QHBoxLayout *OkCancelRow(QPushButton *ok, QPushButton *cancel);
// The OK and Mégsem row at the foot of one page of a card with several pages, named "bOK<n>" and
// "bMegsem<n>" with n counting the card's OK buttons. OK accepts the card when confirm agrees, Mégsem
// rejects it; neither takes Enter. OK is added to okButtons; Mégsem is returned.
QPushButton *AddPageOkRow(QDialog *card, QBoxLayout *page, std::vector<QPushButton *> &okButtons,
                          std::function<bool()> confirm);

// An action of the form with its shortcut (window-wide), added to the form. Triggered, it records
// "<form>.<action>" as the last action and then calls the handler.
QAction *AddFormAction(QWidget *form, const char *name, const QString &caption, const QKeySequence &key,
                       std::function<void()> handler);

// A digit, a Latin letter or a Hungarian accented letter: typed in a list's grid it starts a search.
bool IsSearchStartChar(const QString &text);
// Keys between a list's search field and its grid: an arrow or page key in the search field moves
// the focus to the grid; a search character typed in the grid (no Ctrl or Alt) starts a new search
// text with it. True when the key was used.
bool SearchGridKey(QObject *o, QKeyEvent *k, QLineEdit *search, QWidget *grid);

// Program-wide: the mouse wheel turned towards the user gives a Down key, away from the user an Up
// key, sent to the focused control (or, with none, to the control under the mouse). Tarnix and
// Sorbel install it once in main(); a second call does nothing.
void InstallWheelAsArrowKeys(QCoreApplication *app);
void RemoveWheelAsArrowKeys(QCoreApplication *app);
