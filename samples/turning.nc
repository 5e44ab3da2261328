# Turning: a bar of 25 mm radius and 80 mm length about Z is faced and turned to a shoulder,
# then drilled at the centre. The profile gives (along the axis, away from the axis).
SETTURNINGROTARYAXIS Z ;
STOCKPROFILE Z LINE ps 0 0 pe 80 0 LINE ps 80 0 pe 80 25 LINE ps 80 25 pe 0 25 LINE ps 0 25 pe 0 0 ;
SETTURNINGSPINDLEMODE 1 ;

# A diamond insert: nose radius 0.8, inscribed circle 12.7, nose angle 55, mounted at 0.
LATHETOOL DIAMOND 0.8 12.7 55 0 X 0 Y 0 Z 1 ;
RAPID X 30 Y 0 Z 85 ;
TURN X 0 ;
RAPID X 24 Z 82 ;
TURN Z 30 ;
TURN X 26 ;
RAPID Z 85 ;
RAPID X 22 ;
TURN Z 50 ;
TURN X 26 ;
RAPID X 40 Z 100 ;

# A drill of radius 4 and length 40 with a point angle of 118 degrees.
LATHETOOL DRILL 4 40 118 X 0 Y 0 Z 1 ;
RAPID X 0 Y 0 Z 90 ;
TURN Z 60 ;
RAPID Z 90 ;
