#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "puzzle/ColorUnit.h"
#include "puzzle/GlassDataUnit.h"
#include "puzzle/History.h"

namespace brindlemoor::tools {

// The shortest text that reads back as the same float.
void AppendFloat(std::string& out, float value);

// [[x,y,z],...]
void AppendPositions(std::string& out, std::span<const puzzle::GlassDataUnit> glasses);
// [[palette index, ... bottom first],...]
void AppendBottles(std::string& out, std::span<const puzzle::GlassDataUnit> glasses,
                   const std::vector<puzzle::ColorUnit>& palette);
// [[from,to,layers],...]
void AppendSolution(std::string& out, std::span<const puzzle::History::Data> steps);
// {"key":count,...}
void AppendCounts(std::string& out, const std::map<int, int>& counts);
// {"min":v,"median":v,"max":v}, the lower middle value for an even count; null when there are none.
void AppendSummary(std::string& out, std::vector<int> values);

}  // namespace brindlemoor::tools
