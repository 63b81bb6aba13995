#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence line at the top of every committed source file, script and CMake file, in
# the comment syntax of each, after a #! or <?xml line. Files that already carry one are left
# as they are; pictures, fonts, fuzz seeds and files whose format has no comments are listed.
#   add-spdx.sh [--check]   --check: change nothing, fail when a file lacks the line
set -euo pipefail
cd "$(dirname "$0")/.."
id="SPDX-License-Identifier: GPL-3.0-or-later"
# Software centres take metadata only under a permissive licence.
metadata_id="SPDX-License-Identifier: FSFAP"
check=false
[[ "${1:-}" == --check ]] && check=true

# The line as a comment in the file's own syntax; nothing for files that take none.
comment_for() {
  case "$1" in
    *.cpp | *.h) echo "// $id" ;;
    *.metainfo.xml) echo "<!-- $metadata_id -->" ;;
    *.xml) echo "<!-- $id -->" ;;
    *.md) echo "<!-- $id -->" ;;
    *.1) echo ".\\\" $id" ;;
    *.nsi) echo "; $id" ;;
    debian/tests/* | debian/*.lintian-overrides) echo "# $id" ;;
    *.sh | *.py | *.cmake | *CMakeLists.txt | *.desktop | *.dict | .gitignore | .ci/run | \
      debian/rules | debian/control | .clang-format) echo "# $id" ;;
  esac
}

missing=0
while IFS= read -r file; do
  [[ -f "$file" ]] || continue
  line=$(comment_for "$file")
  if [[ -z "$line" ]]; then
    echo "no comment syntax, left alone: $file"
    continue
  fi
  # At the top, after a #! or <?xml line at the most: a mention further down does not count.
  mapfile -n 2 -t top < "$file"
  [[ "${top[*]}" == *"SPDX-License-Identifier:"* ]] && continue
  missing=$((missing + 1))
  if $check; then
    echo "no licence line: $file"
    continue
  fi
  first=$(head -n 1 "$file")
  if [[ "$first" == '#!'* || "$first" == '<?xml'* ]]; then
    { echo "$first"; echo "$line"; tail -n +2 "$file"; } > "$file.spdx"
  else
    { echo "$line"; cat "$file"; } > "$file.spdx"
  fi
  chmod --reference="$file" "$file.spdx"
  mv "$file.spdx" "$file"
done < <(git ls-files)
$check && [[ $missing -gt 0 ]] && exit 1
exit 0
