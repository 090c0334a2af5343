#pragma once
// Brings a save file of an older build up to the current chapter list. Files of the first
// builds had four chapters and no jeep or helicopter lists; the next had five and no helicopter
// list. The main menu runs this once each time it is created: the unlocked levels of the old
// chapters are kept, the rest comes from the holder's templates, and the record is saved. A
// file that already has another number of chapters is left alone, so it migrates only once.
namespace patrol {

class DataHandler;

class ChapterMigration {
public:
    enum class Outcome {
        Unchanged,  // nothing to do (current list, or no record)
        Migrated,   // the record was brought up to date and saved
        Failed,     // migration was needed but could not be saved (the file is unchanged)
    };
    /// Reloads the holder's record from the save file and migrates it when it has 4 or 5
    /// chapters, from `holder`'s templates.
    static Outcome run(const DataHandler& holder);
};

}  // namespace patrol
