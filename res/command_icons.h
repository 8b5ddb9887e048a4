#pragma once
// The pictures of the toolbar's commands. The common commands take the
// desktop's icon theme, with the freedesktop theme "Tango" (installed by
// scripts/install-deps) for the names the desktop's lacks or when there is
// no desktop; the view types, timescales and the board's own switches have
// pictures of ours, drawn from SVG at any size. A language's picture of the
// same name (res/language_pictures.h) comes before either.
#include <QIcon>

namespace res {

// The command's icon; a null icon for a command that has none.
QIcon CommandIcon(int id);
// The icon of a freedesktop name, or with own of our SVG of that name (the
// planning commands name theirs in commands/action_table); a null icon for
// nullptr.
QIcon NamedIcon(const char* name, bool own);

} // namespace res
