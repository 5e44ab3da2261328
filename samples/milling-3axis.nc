# Three-axis milling: face a block, rough a pocket and finish it, with three end mills.
# Lengths in millimetres. TOOL takes diameter, corner radius and flute length.
STOCK 0 0 0 100 60 30 ;
SETTURNINGSPINDLEMODE 0 ;

# Tool 0: a flat end mill of 16 mm faces the top by 1 mm.
TOOL 16 0 40 ;
RAPID X -10 Y 8 Z 40 ;
MOVE Z 29 ;
CUT X 110 ;
CUT Y 22 ;
CUT X -10 ;
CUT Y 36 ;
CUT X 110 ;
CUT Y 50 ;
CUT X -10 ;
RAPID Z 40 ;

# Tool 1: a bull-nose mill of 10 mm roughs a pocket 10 mm deep around its centre.
TOOL 10 1 30 ;
RAPID X 50 Y 30 Z 40 ;
MOVE Z 31 ;
CUT Z 24 ;
CUT X 70 ;
ARCCUT CX 50 CY 30 CZ 24 SWEEP 360 ;
CUT Z 19 ;
ARCCUT SWEEP 360 ;
CUT X 50 ;
RAPID Z 40 ;

# Tool 2: a ball mill of 6 mm finishes the pocket wall with a helix down to the floor.
TOOL 6 3 25 ;
RAPID X 72 Y 30 Z 40 ;
MOVE Z 29 ;
ARCCUT CX 50 CY 30 CZ 29 SWEEP 720 HCHANGE -10 ;
CUT X 50 ;
RAPID Z 40 ;
