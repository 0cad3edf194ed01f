// SPDX-FileCopyrightText: 2026 Équipe Carrefour
// SPDX-License-Identifier: MIT

// The toolkit's own texts in French: its catalogue carried in the program's resources,
// and the French locale for whatever the toolkit writes by locale.
#pragma once

class QCoreApplication;

namespace carrefour {

// Installs the catalogue on `application` (which owns it) and makes French the
// default locale. Returns false when the catalogue cannot be read, which only a
// broken build can cause; the toolkit's texts then stay in English.
bool installFrench(QCoreApplication& application);

} // namespace carrefour
