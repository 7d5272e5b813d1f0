#pragma once
// The caps on what the game downloads live beside the score server's shared
// formats, since the server must not offer a banner picture the game refuses.
#include "../../../server/format/download_limits.hpp"
