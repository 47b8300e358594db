#pragma once
// Records a region as open in the save.
namespace game {

class RegionSaver {
public:
    // Writes the region's record (id, open index, free) and makes it the player's last
    // saved region.
    static void Save(int saveId, int openIndex, bool isFree);
};

}  // namespace game
