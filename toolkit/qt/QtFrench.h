#pragma once

#include <QString>

namespace toolkit::detail {

// Installs Qt's own French catalogue (qtbase_fr.qm) from `folder`, or from
// Qt's translations folder when `folder` is empty, so that the texts Qt draws
// itself (an edit field's context menu) are French whatever the user's locale.
// Returns false and installs nothing when the catalogue cannot be read: the
// program then shows Qt's English texts and otherwise works as before.
bool InstallQtFrench(const QString& folder = {});

} // namespace toolkit::detail
