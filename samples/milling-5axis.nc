# Five-axis milling: a ball mill swings around a round bar and cuts a chamfer along its top
# edge, the tool tilted away from the bar by TX, TY, TZ (the tool axis, need not be unit).
STOCKCYLINDER 40 30 0 0 0 0 0 1 ;
COLLISIONMESHSAFETY 1 ;

TOOL 8 4 30 ;
RAPID X 45 Y 0 Z 60 TX 1 TY 0 TZ 1 ;
MOVE X 33 Z 42 ;
CUT X 29 Z 38 ;
ARCCUT CX 0 CY 0 CZ 38 SWEEP 90 ;
CUT TX 0 TY 1 TZ 1 ;
ARCCUT SWEEP 90 ;
CUT TX -1 TY 0 TZ 1 ;
ARCCUT SWEEP 90 ;
CUT TX 0 TY -1 TZ 1 ;
ARCCUT SWEEP 90 ;
CUT TX 1 TY 0 TZ 1 ;
RAPID X 45 Z 60 ;

# A second pass with a tool given by its half profile (distance from the axis, height along
# it): a cutting piece of radius 3 and height 20 in a holder of radius 12, rolled about its
# own axis.
GENERICTOOL CUTTING LINE ps 0 0 pe 3 0 LINE ps 3 0 pe 3 20 LINE ps 3 20 pe 0 20
  HOLDER LINE ps 0 0 pe 12 0 LINE ps 12 0 pe 12 40 LINE ps 12 40 pe 0 40 ;
RAPID X 40 Y 0 Z 50 TX 1 TY 0 TZ 2 ROLL 0 ;
CUT X 30 Z 39 ROLL 15 ;
CUT X 0 Y 30 TX 0 TY 1 TZ 2 ROLL 30 ;
RAPID Z 60 ;
