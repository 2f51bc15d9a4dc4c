#pragma once

class QMenu;

// Qt gives a popup menu's interface no parent but the application, which
// leaves the popup outside every window's tree: screen readers never find it
// or its items. A menu passed here (and its submenus, passed too) reports the
// window that owns it, or the item that opens it, as its parent; its items
// are named and can be pressed as Qt's own are.
void MakeMenuAccessible(QMenu& menu);
