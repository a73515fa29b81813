// The site's sand loads, loose lumps and mud: the bucket's sand (SandScript), lumps that puff
// away (BucketScript, BucketScriptFreeMode) and soft surfaces (MudScript, MudScriptFreeMode).
#pragma once

#include "engine/core/core.h"
#include "site/bucket_script.h"
#include "site/mud_script.h"
#include "site/sand_script.h"

// Registers the component types of this group. They keep no class-wide values.
void RegisterSandAndMud(gw::Registry& registry);
