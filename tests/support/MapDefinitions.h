// Map definitions shared by tests and benchmarks, so that a scenario is written once.
#pragma once

#include <functional>
#include <string>

#include "core/MapFeatures.h"
#include "tests/support/TestSupport.h"

namespace ornavel::test {

// A small complete definition on a 20 × 10 map: four signs (tree, water, grass Main, nest Sub),
// a forest spot type and a lake rectangle type, two fitness rules, a script placing lakes
// inside forests, and a custom draw order. The file names are left empty.
void FillSampleDefinition(TMapParameters& parameters);

// The sample definition, changed by `change` when given, saved whole in the folder: the general
// file "sample.mmcr" (whose name is returned) naming signs.mmsv, types.mmlt, rules.mmfm and
// script.mmcs beside it.
std::string SaveSampleDefinition(const TempDir& dir,
                                 const std::function<void(TMapParameters&)>& change = {});

// Every value of a definition as text, for comparing two definitions in one assertion. The four
// file names are left out unless asked for; masks are left out (files do not hold them).
std::string DefinitionText(const TMapParameters& parameters, bool withFileNames = false);

// The script tree as nested text: "name:count(child child ...)"; for small trees.
std::string ScriptOutline(const TScriptNode& node);

}  // namespace ornavel::test
