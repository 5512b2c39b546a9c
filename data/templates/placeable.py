"""The templates a level map can place, in the map loader's list order.

A map names a template by its ObjectID, which is its position here plus 1;
make_templates.py writes the templates and the map loader's list from this,
and make_maps.py writes the maps with these numbers. The moving obstacles
and traps (obstacles.py) come after the older templates, and the big groups
of the later levels after them.
"""

import obstacles

PLACEABLE = (["Group%d" % n for n in range(2, 9)] +
             ["Coin", "Key", "Wall", "Pillar", "Spikes", "Block", "Barrel", "LowBar", "Road", "FinishLine"] +
             obstacles.NAMES +
             ["Group%d" % n for n in (10, 12, 15, 20, 25, 30)])
ID = {name: i + 1 for i, name in enumerate(PLACEABLE)}
