#!/usr/bin/env bash
# Copies a built program folder into the user's program folder.
# Programs and the default data files are installed or updated; the user's projects
# and settings files (*.ini) that already exist are never touched.
set -euo pipefail
source_folder=$1
target_folder=$2

mkdir -p "$target_folder/Projects"
cd "$source_folder"
find . -path ./Projects -prune -o -type f -print | while read -r file; do
    relative=${file#./}
    if [[ "$relative" == *.ini && -e "$target_folder/$relative" ]]; then
        continue
    fi
    mkdir -p "$target_folder/$(dirname "$relative")"
    cp -p "$relative" "$target_folder/$relative.new"
    mv -f "$target_folder/$relative.new" "$target_folder/$relative"
done
