#pragma once
// The folders and files of this build tree. They are compiled into one small library only, so
// no other source's compile line names the checkout's folder and a compiler cache filled in one
// clone serves every other.

namespace test {

// The source tree's assets folder.
const char* assets_dir();
// The game binary of this build.
const char* zorva_binary();
// The build's folder for test artefacts (screenshots, logs, data folders).
const char* artifacts_root();
// The source tree's root.
const char* source_dir();

}  // namespace test
