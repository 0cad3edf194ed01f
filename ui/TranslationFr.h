// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The toolkit's own texts in French: the toolkit's own French catalogue, read from
// where the toolkit installs its translations (or built in, on the web), and the
// French locale for whatever the toolkit writes by locale.
#pragma once

class QCoreApplication;

namespace carrefour {

// Installs the catalogue qtbase_fr.qm on `application` (which owns it) and makes
// French the default locale; the catalogue is read from the toolkit's translations
// folder, or else from the program's resources under :/translations (the web build
// puts it there). Returns false when the catalogue is not installed
// (Debian: qt6-translations-l10n, which the package depends on); the toolkit's texts
// then stay in English and everything else works.
bool installFrench(QCoreApplication& application);

} // namespace carrefour
