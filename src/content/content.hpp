#pragma once
/// The content tables the scenes are built from: levels, shop, guns and models, read from
/// content/ and validated at load, each error naming the file, the entry and the field.
namespace patrol {}
