# A block milled down to a stepped part, compared with the finished part, next to a clamp jaw.
# The meshes are named relative to this file's folder.
STOCK 0 0 0 80 50 30 ;
TARGETFILE meshes/stepped-part.stl -0.05 0.05 ;
COLLISIONFILE meshes\clamp.stl ;

TOOL 12 0 40 ;
RAPID X 90 Y -10 Z 40 ;
MOVE Z 25 ;
CUT Y 60 ;
CUT X 82 ;
CUT Y -10 ;
RAPID Z 40 ;
RAPID X 90 Y -10 ;
MOVE Z 15 ;
CUT Y 60 ;
CUT X 56 ;
CUT Y -10 ;
RAPID Z 40 ;
