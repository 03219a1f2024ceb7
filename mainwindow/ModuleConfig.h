#pragma once
#include "common/TBeall.h"
#include <QIcon>
#include <QList>

class QWidget;

// The installation's stored module configuration (table modul), read with the owner record.
extern TModuleConfiguration ModuleConfiguration;

// Reads table modul into ModuleConfiguration; with no row every module is present and the stock
// mode is 0.
void LoadModuleConfiguration();

// Sets the program-wide module switches (Beall.Modules) and the tab indexes of quotes, orders,
// invoices, incoming invoices and reservations; shows the EKAER button and menu only with EKAER, and
// with it the EKAER number and its closed flag in columns 7 and 11 of the movements grid.
void ApplyModuleConfiguration(QWidget *mainWindow);

// Hides and disables the actions and menus of absent modules and switched-off features of the
// window, by the actions' "Tag" property and by name. With the last-contact setting on, column 6
// of the customers and suppliers grids shows the date of the last contact.
void ApplyActionSwitches(QWidget *mainWindow);

// The submenus whose actions program settings switch, shown exactly when they offer an action: the
// Mervo menu by the setting vanmervo; the consignment menu with the consignment module, and with
// the rental setting (vanberlet) too, since the rental action, never hidden, stands in it. Run at
// start and after the settings dialog. (A submenu opened while empty would stay empty after its
// actions show.)
void ApplySettingsMenus(QWidget *mainWindow);

// Rebuilds the tab strip (QTabBar "TabControl1", or "TabBar") from the module switches, sets the
// consignment and production tab indexes, hides the panels of absent tabs and selects tab 0.
// tabImages, when given, are the icons of the eleven tabs in their fixed order; absent tabs' icons
// are left out with them. Each tab's data is its panel's name.
void BuildModuleTabs(QWidget *mainWindow, const QList<QIcon> &tabImages = {});
