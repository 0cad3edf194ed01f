#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# Draws the window's pictures and icons again into ui/pictures, and writes them as compiled
# pixels into ui/CompiledPictures.cpp, which every build compiles in (the Windows and web
# builds too, which cannot run the tool they would build).
# Usage: scripts/pictures.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev >/dev/null
cmake --build --preset dev --target carrefour-pictures >/dev/null
readonly tool=build/dev/tools/pictures/carrefour-pictures
"$tool" ui/pictures
"$tool" --compiled ui/pictures ui/CompiledPictures.cpp
clang-format -i ui/CompiledPictures.cpp
echo "pictures: ui/pictures and ui/CompiledPictures.cpp written" >&2
