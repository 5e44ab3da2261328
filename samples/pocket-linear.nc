# A rectangular pocket cut with straight moves only: a flat end mill of 10 mm clears a pocket
# of 60 x 30 mm, 9 mm deep, in three levels of 3 mm, each level in two rings of linear moves.
# Lengths in millimetres. TOOL takes diameter, corner radius and flute length.
STOCK 0 0 0 100 60 30 ;
SETTURNINGSPINDLEMODE 0 ;
TOOL 10 0 30 ;
RAPID X 50 Y 30 Z 40 ;
MOVE Z 31 ;

# Level 1: down to Z 27, then the inner ring and the outer ring (the wall at 20..80 x 15..45).
CUT Z 27 ;
CUT X 35 Y 27 ;
CUT X 65 ;
CUT Y 33 ;
CUT X 35 ;
CUT Y 27 ;
CUT X 25 Y 20 ;
CUT X 75 ;
CUT Y 40 ;
CUT X 25 ;
CUT Y 20 ;
CUT X 50 Y 30 ;

# Level 2: down to Z 24.
CUT Z 24 ;
CUT X 35 Y 27 ;
CUT X 65 ;
CUT Y 33 ;
CUT X 35 ;
CUT Y 27 ;
CUT X 25 Y 20 ;
CUT X 75 ;
CUT Y 40 ;
CUT X 25 ;
CUT Y 20 ;
CUT X 50 Y 30 ;

# Level 3: down to Z 21, the floor of the pocket.
CUT Z 21 ;
CUT X 35 Y 27 ;
CUT X 65 ;
CUT Y 33 ;
CUT X 35 ;
CUT Y 27 ;
CUT X 25 Y 20 ;
CUT X 75 ;
CUT Y 40 ;
CUT X 25 ;
CUT Y 20 ;
CUT X 50 Y 30 ;
RAPID Z 40 ;
