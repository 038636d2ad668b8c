#pragma once
// Scenes and data assets from the content folder.
#include "platform/content/asset_cache.h"
#include "platform/content/bindables.h"
#include "platform/content/content_enums.h"
#include "platform/content/content_errors.h"
#include "platform/content/content_loader.h"
#include "platform/content/content_writer.h"
#include "platform/content/object_ids.h"
#include "platform/content/text_asset.h"
