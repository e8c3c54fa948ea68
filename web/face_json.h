// The face table (face_table.h), the key table and the settings' bounds as one JSON object for
// the page, which draws and lays out its face from it and writes none of it again.
#pragma once

#include <string>

std::string FaceTableJson();
