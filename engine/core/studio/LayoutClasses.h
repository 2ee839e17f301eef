// The engine classes every layout may name, registered with the object factory when it is made.
#pragma once

#include "studio/ObjectFactory.h"

#include <vector>

namespace cocostudio {

const std::vector<ObjectFactory::TInfo>& coreLayoutClasses();

}  // namespace cocostudio
