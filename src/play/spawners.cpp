#include "play/spawners.hpp"

namespace qv {

void register_spawner_types(TypeRegistry&) {}

}  // namespace qv
