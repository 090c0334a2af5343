#pragma once
/// Session and saved progress: the process-wide session record, the save file and its holder,
/// and the registry of preference keys.
namespace patrol {}
