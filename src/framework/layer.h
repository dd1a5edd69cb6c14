// global.Layer: the layer ids of the current room by name, rebuilt on every
// room start. A name the room lacks holds the engine's id for no layer.
#pragma once

#include "engine/types.h"

namespace halvir {

struct LayerRecord {
    engine::LayerId Instances = engine::no_layer;
    engine::LayerId Top = engine::no_layer;
    engine::LayerId Bullet = engine::no_layer;
    engine::LayerId Player = engine::no_layer;
    engine::LayerId Enemy_Top = engine::no_layer;
    engine::LayerId Arena = engine::no_layer;
    engine::LayerId Enemy_Bottom = engine::no_layer;
    engine::LayerId UI = engine::no_layer;
    engine::LayerId Background = engine::no_layer;
    engine::LayerId Bottom = engine::no_layer;
};

// Looks all ten names up in the current room. Before any room exists every
// member holds the id for no layer, which is what the record starts with.
LayerRecord layer_record();

}  // namespace halvir
