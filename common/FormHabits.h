#pragma once
class QWidget;

// The focused edit field of the form turns sky blue and back when left.
void InstallFocusColour(QWidget *form);
