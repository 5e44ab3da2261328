# Wire cutting: a punch with a taper is cut from a plate 20 mm thick. The wire runs between
# two guide planes normal to Z at 0 and 20; U and V place the upper guide.
STOCK 0 0 0 60 40 20 ;
WIREPLANES 0 0 1 0 20 ;
WTOOL 0.25 40 ;
WMOVE X -5 Y 20 Z 0 U -5 V 20 ;
WCUT X 10 U 10 ;
WCUT Y 10 V 11 ;
WCUT X 50 U 49 ;
WCUT Y 30 V 29 ;
WCUT X 10 U 11 ;
WCUT Y 20 V 20 ;
WCUT X -5 U -5 ;
