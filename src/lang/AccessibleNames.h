#pragma once

class QWidget;

// Names for screen readers. Qt names a button by its text and an entry field by the label that is its buddy;
// controls without either (a button that shows only a picture, a list, the entry field inside a drop-down
// list) would be read out as nothing. This gives each of them a name from what a sighted person sees: its
// buddy label, its hint, the drop-down list it belongs to, or the window it fills. A name a control was given
// on purpose is kept.
namespace AccessibleNames {

// Names the unnamed controls of `window` (child windows of a multi-document area excepted: they are windows
// of their own). Call after the window's texts are translated, so the names follow the language shown.
void derive(QWidget *window);

} // namespace AccessibleNames
