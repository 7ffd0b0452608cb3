#pragma once
// The standard controls in one include, and their registration with the
// form-description reader (done by the reader itself before it builds a form).
#include "platform/ui/checks.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/gauge.h"
#include "platform/ui/grid.h"
#include "platform/ui/lists.h"
#include "platform/ui/menus.h"
#include "platform/ui/notebook.h"

// TEdit, TMemo, TSpinEdit, TListBox, THeader, TFolderChooser, TStringGrid,
// TCheckBox, TRadioButton, TTabbedNotebook, TTabPage, TGauge, TPopupMenu, TMenuItem.
void RegisterStandardControls();
