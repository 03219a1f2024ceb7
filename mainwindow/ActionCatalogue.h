#pragma once
#include <QString>
#include <vector>

// One command of the main window. The window makes every action it has from this table; menus,
// tool bars, speed buttons and grid pop-ups only point at them.
struct TCatalogueEntry {
    const char *Name;
    const char *Category;
    const char *Caption; // the search modes have none, only a hint
    const char *Key;     // portable key text, "" for none
    int Tag = 0;         // the module the action belongs to
    const char *Right = ""; // the rights test run before the handler: "ReadOnly", "CanIssue B",
                            // "CanIssue S|B" (customers | suppliers tab), "CanWrite", "IsAdmin",
                            // "CanSeeIncomingInvoices", "ReadOnly+CanWrite", "ReadOnly+IsAdmin",
                            // "ReadOnly+CanIssue L|Admin"
    const char *Menu = nullptr; // the main-menu path; nullptr: the category's own, "": on its tab only
    const char *Hint = nullptr; // nullptr: the caption
    int Group = 0;              // radio group of the search modes and filters
    int Image = -1;
};

// The whole catalogue in the order of the action list.
const std::vector<TCatalogueEntry> &ActionCatalogue();

// The actions that have no handler: placed, disabled, doing nothing.
bool IsHandlerlessAction(const QString &name);

// The main-menu path of an entry: its own, else its category's.
QString CatalogueMenuPath(const TCatalogueEntry &e);

struct TCatalogueMenu {
    const char *Path;  // "Törzsadatok/Cikktörzs"
    const char *Name;  // object name of the menu
};
// The menus of the main window in their order; a submenu follows its parent.
const std::vector<TCatalogueMenu> &CatalogueMenus();

// The help hook of a window: takes the window's name and does nothing yet.
void ShowFormHelp(const QString &formName);
