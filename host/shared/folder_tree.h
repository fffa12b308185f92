// Removing a scratch folder, whatever was left in it.
#pragma once

// Removes `folder` and everything in it, read-only files and folders too,
// and names the ANSI functions cannot reach (a trailing dot).
void RemoveFolderTree(const char* folder);
